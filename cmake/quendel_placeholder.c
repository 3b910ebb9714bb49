/* Quendel is built from msgtext/; this file only stands in while that folder is empty. */
